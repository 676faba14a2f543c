MODULE Glue
  PERS beaddata bead1:=["seam 1",12.5,10,1,2,1,3];
  VAR speeddata v200:=[200,500,5000,1000];
  PROC main()
    DispL \On,p10,v200,bead1,z5,tool1;
    DispC p11,p12,v200,["glue",10,20,1,1,1,1],fine,tool1\WObj:=wobj1;
  ENDPROC
ENDMODULE
